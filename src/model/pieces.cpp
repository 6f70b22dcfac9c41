#include "model/pieces.h"
