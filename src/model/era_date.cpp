#include "model/era_date.h"
