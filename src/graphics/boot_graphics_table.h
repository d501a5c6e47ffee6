// The ACPI table through which an operating system finds the logo, so that it can leave it on the screen.
#pragma once

#include "graphics/geometry.h"
#include "uefi/status.h"

#include <optional>

// The mode to go back to before a UEFI image starts, if the logo's code wants that.
inline std::optional<Size> gLogoResolution;

// Installs the table with a copy of that area of the screen.
EFI_STATUS PublishBootLogo(Rect area, bool displayed);

// Marks the logo as no longer on the screen. These three do nothing without a table.
EFI_STATUS InvalidateBgrt();
// A legacy system does not get the table, and when it returns the logo is gone.
void UninstallBgrt();
void InstallBgrtForLegacyBoot();
