// Tells the hardware monitor at which temperature to protect the processor.
#pragma once

// While setup runs: the user's limit, or one that suits the model.
void SetSioCpuValue();
// For the operating system: the processor's own limit.
void SetSioTjMax();
