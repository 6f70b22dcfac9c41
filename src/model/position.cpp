#include "model/position.h"
