#include "model/sjis.h"
