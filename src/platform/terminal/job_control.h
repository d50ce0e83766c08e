// Whether a stop of the program would be seen to by a job-control shell.
#pragma once

namespace platform {

// True when some process of this session outside the program's process group is the parent
// of a member of it (a job-control shell, which can resume the program). A group without
// one, as when tmux, a login or a kiosk starts the program, is orphaned: the kernel drops a
// stop sent to it, and a stop that did happen would never be undone. Looks at the program
// and the ancestors that share its group. Safe inside a signal handler.
bool jobControlCanResume();

}  // namespace platform
