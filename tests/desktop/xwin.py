#!/usr/bin/python3
"""What the desktop check needs from X that xdotool and xprop do not offer.

  xwin.py close WINDOW   ask the window to close the way a window manager's close
                         button does: a WM_DELETE_WINDOW client message (the window
                         stays unless the program agrees)
  xwin.py frame WINDOW   print "X Y WIDTH HEIGHT" of the frame the window manager put
                         around WINDOW (the top-level ancestor under the root window)
"""
import sys

from Xlib import X, display
from Xlib.protocol import event


def window_from(disp, text):
    return disp.create_resource_object("window", int(text, 0))


def close(disp, window):
    protocols = disp.intern_atom("WM_PROTOCOLS")
    delete = disp.intern_atom("WM_DELETE_WINDOW")
    message = event.ClientMessage(window=window, client_type=protocols,
                                  data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    # ICCCM: sent to the client window itself, with an empty event mask.
    window.send_event(message, event_mask=0)
    disp.sync()


def frame(disp, window):
    root = disp.screen().root
    top = window
    while True:
        parent = top.query_tree().parent
        if parent is None or parent.id == root.id:
            break
        top = parent
    geometry = top.get_geometry()
    origin = top.translate_coords(root, 0, 0)  # the root's origin seen from the frame
    print(-origin.x, -origin.y, geometry.width, geometry.height)


def main(argv):
    if len(argv) != 3 or argv[1] not in ("close", "frame"):
        sys.stderr.write(__doc__)
        return 64
    disp = display.Display()
    window = window_from(disp, argv[2])
    {"close": close, "frame": frame}[argv[1]](disp, window)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
