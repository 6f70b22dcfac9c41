#include "model/drives.h"
