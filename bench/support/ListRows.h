// The rows of a list screen as layout JSON, for the UI benchmarks: each row an image with a button
// and a layout element, holding an icon, a name, a count and a badge (5 elements a row).
#pragma once

#include <string>

#include <fmt/format.h>

namespace bench {

struct ListRowLook {
    int rowHeight;
    int iconSize;
    float iconX;
    const char* nameType;    // "Text" or "RichText"
    const char* nameFormat;  // the name's text, {} standing for the row number
    int nameY, nameHeight, nameFontSize;
    int countX, countY, countWidth, countHeight, countFontSize;
    int badgeX, badgeY, badgeSize;
};

// `count` rows, comma separated, for a "children" array.
inline std::string ListRowsJson(int count, const ListRowLook& k) {
    std::string rows;
    for (int i = 0; i < count; ++i) {
        const std::string name = fmt::format(fmt::runtime(k.nameFormat), i);
        rows += fmt::format(R"({}{{"name": "Row{}", "rect": {{"sizeDelta": [1000, {}]}},
 "components": [{{"type": "Image", "fields": {{"color": "#FFFFFF20"}}}}, {{"type": "Button"}},
                {{"type": "LayoutElement", "fields": {{"preferredHeight": {}}}}}],
 "children": [
  {{"name": "Icon", "rect": {{"anchoredPosition": [{}, 0], "sizeDelta": [{}, {}]}},
   "components": [{{"type": "Image", "fields": {{"sprite": {{"atlas": "Icon", "name": "i{}", "size": [{}, {}]}}}}}}]}},
  {{"name": "Name", "rect": {{"anchoredPosition": [0, {}], "sizeDelta": [600, {}]}},
   "components": [{{"type": "{}", "fields": {{"text": "{}", "fontSize": {}, "raycastTarget": false}}}}]}},
  {{"name": "Count", "rect": {{"anchoredPosition": [{}, {}], "sizeDelta": [{}, {}]}},
   "components": [{{"type": "Text", "fields": {{"text": "x{}", "fontSize": {}, "raycastTarget": false}}}}]}},
  {{"name": "Badge", "rect": {{"anchoredPosition": [{}, {}], "sizeDelta": [{}, {}]}},
   "components": [{{"type": "Image", "fields": {{"color": "#FF0000"}}}}]}}]}})",
                            i ? ",\n" : "", i, k.rowHeight, k.rowHeight, k.iconX, k.iconSize, k.iconSize, i,
                            k.iconSize, k.iconSize, k.nameY, k.nameHeight, k.nameType, name, k.nameFontSize,
                            k.countX, k.countY, k.countWidth, k.countHeight, i, k.countFontSize, k.badgeX,
                            k.badgeY, k.badgeSize, k.badgeSize);
    }
    return rows;
}

}  // namespace bench
