// The host's alarm sound for a note.
#pragma once

namespace widgets {

void NoteAlarm();

}  // namespace widgets
