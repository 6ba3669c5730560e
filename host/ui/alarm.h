// The host's alarm sound for a note.
#pragma once

namespace host::ui {

void NoteAlarm();

}  // namespace host::ui
