#include "model/text_helpers.h"
