#pragma once

// The editor keeps nothing from one run to the next. Qt's own dialogs do:
// the colour chooser its custom colours, the file dialog its history, last
// folder and view, in QtProject.conf under the user's configuration folder,
// read back at the next start. This points Qt's settings at a place where
// no file can be read or created, so each run starts as the first.
namespace session_only_settings {

// Call before any dialog exists.
void install();

}  // namespace session_only_settings
