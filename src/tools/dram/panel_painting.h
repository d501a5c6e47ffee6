// The parts of the DRAM timing editor that only show something: its background, its fixed texts, and the lines about
// the module.
#pragma once

#include "graphics/surface.h"
#include "tools/dram/dram_layout.h"
#include "tools/dram/timing_data.h"

void BuildDramBackground(Surface face, const DramTimingLayout& layout);

// The title and the labels of the left column, the divider and the note.
void PaintDramLabels(Surface panel, const DramTimingLayout& layout);

// The texts under those labels, for the next flush.
void DrawSpdSummary(const DramSlotView& slot, const DramTimingLayout& layout);
