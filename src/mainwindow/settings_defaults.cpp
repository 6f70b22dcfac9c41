/*
 * Defines the Shift-JIS defaults of the diagram titles and the two hand names that settings.h
 * declares.
 */
#include "mainwindow/settings.h"

namespace sorvi {

const char* const kDefaultDiagramTitles[6] = {"【図は%n手目%sまで】", "【第%i図は%sまで】",
                                              "【%i図】", "%d", "【%i図】", ""};
const char kDefaultHandNameSente[] = "▲持駒";
const char kDefaultHandNameGote[] = "△残りの駒全部";

}  // namespace sorvi
