#include "model/kif_data.h"
