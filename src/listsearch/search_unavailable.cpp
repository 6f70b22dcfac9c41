#include "listsearch/search_unavailable.h"

namespace sorvi {

const char kSearchUnavailableText[] = "\r検索機能は現在使用できません。";

}  // namespace sorvi
