// The path to a page as it stands beside the back button: "Advanced\Storage\Port 1".
#pragma once

#include "uefi/types.h"

class PageHost;

// From the title of the root page and the prompts of the links below it. A path that is too long keeps its beginning
// and its last name.
String BuildBreadcrumb(PageHost& host, std::span<const UINT32> pages);
