// The text resource-script format that holds string tables, dialog templates, menus and
// help tables, for the program itself and for resource libraries.
//
//   # a comment line
//   STRINGTABLE
//     9000 "Error"
//   END
//   DIALOG 900 "Product Information" 0 0 280 132 titlebar sysmenu dlgborder visible
//     CONTROL -1 STATIC "Beta 1" 10 106 260 8 center vcenter
//     CONTROL 1 PUSHBUTTON "Close" 120 4 40 14 tabstop
//   END
//   MENU 50
//     SUBMENU 59 "~Help"
//       ITEM 60 "Help ~Index..."
//       SEPARATOR disabled
//       ITEM 63 "~Product info..." style=0 attribute=1
//     END
//   END
//   HELPTABLE 10000
//     WINDOW 100 10001 10100          # window, subtable, extended-help panel
//   END
//   HELPSUBTABLE 10001
//     55 10201                        # item or control id, panel
//   END
//
// Numbers are decimal (-1 is "no id"); texts are double-quoted UTF-8 with the escapes
// \\ \" \t \n and \xHH; words after the numbers are lower-case style flags. Menu items
// take the flags "disabled" and "checked", or raw words as style=N and attribute=N.
#pragma once

#include "host/resource_format/resource_error.h"
#include "host/resource_format/resources.h"
#include "host/result.h"

#include <string_view>

namespace host {

// Parses a whole script. A script that does not parse is ResourceError::DamagedScript
// with "line N: what is wrong".
Result<ResourceModule> ParseResourceScript(std::string_view script);

}  // namespace host
