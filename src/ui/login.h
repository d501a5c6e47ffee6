// Asking for a password at power-on and at the door of setup. It is asked at most once in a boot, and sets the access
// level. After three wrong entries, or Esc, these do not return: the machine stays stopped until it is reset.
#pragma once

// Unless `always`, the policy in `Setup` decides whether to ask. A listed USB key counts as the administrator.
void CheckPasswordWithUsbKey(bool always);

// The check at the door of setup, after HOOK_ENTER_SETUP's handlers; it does nothing once someone has logged in. Only
// the administrator's password is needed; without a user password, an empty entry gives the user's level.
void CheckPostPassword();

// The board's handler of that hook: the same check, and F9 loads no defaults for anyone who did not type a password
// that gives full rights.
void ApplyPasswordHotKeyPolicy();
