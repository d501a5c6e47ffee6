// The base of every fixture that draws: a firmware with the built fonts and artwork, a display and a pointer.
#pragma once

#include "tests/host/support/fake_pointer.h"
#include "tests/host/support/firmware_test.h"

namespace host {

class GraphicsTest : public FirmwareTest {
public:
    GraphicsTest();
    ~GraphicsTest() override;

    // A bare graphic screen with the fonts loaded, the pointer bound, and a plain background that has been flushed.
    void StartBareScreen(Size mode = {1024, 768});

    static constexpr UINT32 BACKGROUND = 0x203040;
    FakePointer& Pointer = *new FakePointer;
};

} // namespace host
