// The boot manager as the form engine sees it.
#pragma once

// Lets setup show, edit and start the boot and driver options.
void OfferBootListsToSetup();
