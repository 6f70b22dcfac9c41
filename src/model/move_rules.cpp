#include "model/move_rules.h"
