#include "host/window_model/centre_over_owner.h"

#include <cstdint>

namespace host {
namespace {

// Positions are 16-bit on the host; a value that does not fit wraps as it would there.
std::int16_t Short(int value) { return static_cast<std::int16_t>(value); }

}  // namespace

WindowPosition CentredOverOwner(const WindowRect& dialog, const WindowRect& owner, ScreenSize screen) {
    std::int16_t left = Short(owner.left + (owner.width - dialog.width) / 2);
    std::int16_t bottom = Short(owner.bottom + (owner.height - dialog.height) / 2);

    if (left < owner.left + 8) left = Short(owner.left + 8);
    const int highestBottom = owner.bottom + owner.height - dialog.height - 14;
    if (bottom > highestBottom) bottom = Short(highestBottom);

    if (left < 0) left = 0;
    if (left + dialog.width > screen.width) left = Short(screen.width - dialog.width);
    if (bottom < 0) bottom = 0;
    if (bottom + dialog.height > screen.height) bottom = Short(screen.height - dialog.height);

    return {left, bottom};
}

}  // namespace host
