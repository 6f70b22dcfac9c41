// For callers that show no progress.
#pragma once

#include <string>

#include "model/user_messages.h"

namespace sorvi {

class NoProgress : public Progress {
 public:
  void Report(const std::string&, long) override {}
};

}  // namespace sorvi
