// The part page's five fields: the symbol each fills and how many characters it takes.
#pragma once

struct PartField {
    int controlId;
    const char* symbol;
    int limit;  // characters the field accepts, and the most that is read from it
};

// In the order the page sets their limits.
inline constexpr PartField PartFields[] = {
    {401, "partname", 40}, {402, "filename", 8}, {403, "category", 40}, {404, "kind", 40}, {406, "displayname", 40},
};

// The category combo box: stored as its text changes, not when it loses the focus.
inline constexpr int CategoryControl = 403;

// Null for a control that is none of the five.
inline constexpr const PartField* FindPartField(int controlId) {
    for (const PartField& field : PartFields)
        if (field.controlId == controlId) return &field;
    return nullptr;
}
