#include "model/notation.h"
