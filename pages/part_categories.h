// The categories offered in the part page's category list, in the order shown.
#pragma once

inline constexpr const char* PartCategories[] = {
    "plain text", "styled text", "2D graphics", "3D graphics", "bitmapped graphics", "movie", "control",
    "spreadsheet", "Calendar", "Form", "Folder", "Utility", "Workspace", "Unknown", "script", "outline",
    "page layout", "presentation", "communication", "table", "sound", "Database", "Dictionary", "Executable",
    "Compressed", "Control Panel", "Person", "Math & Statistics",
};
