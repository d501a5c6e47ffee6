// The picture in front of a link.
#pragma once

#include "graphics/artwork.h"

struct ControlRecord;

// The one that the link's English help text names with "TVKGUID:<guid>", else one for the kind of link.
const Artwork& FindFormLinkIcon(const ControlRecord& link);
