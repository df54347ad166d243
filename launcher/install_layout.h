#pragma once

class QString;

// Built into a Debian package the program lives in a system folder it may not write to:
// it then reads its defaults from the system settings folder and keeps every file of the
// user in a folder of his own. Run from a build tree it keeps working beside itself.
bool runsInstalled();

// Where the package puts the default settings and the company's public key (/etc/lanvero).
QString systemSettingsDirectory();
