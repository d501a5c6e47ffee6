// A driver that reports on the health of its controllers. During a call it may use the browser's callback.
#pragma once

#include "uefi/device_path.h"
#include "uefi/standard_protocols/driver_health.h"

// Without a child the controller itself is meant, and without a controller the driver as a whole.
struct HealthSubject {
    EFI_HANDLE Controller = nullptr;
    EFI_HANDLE Child = nullptr;
};

struct HealthReport {
    EFI_DRIVER_HEALTH_STATUS Status = EfiDriverHealthStatusHealthy;
    // Each ends in a line feed.
    String Messages;
    // The package with the form in which the controller is configured, if any.
    EFI_HII_HANDLE Form = nullptr;
};

// It holds the handle and not the protocol, so a driver that has been unloaded only fails to answer.
struct HealthReporter {
    Result<EFI_DRIVER_HEALTH_STATUS> Status(HealthSubject subject) const;
    Result<HealthReport> Report(HealthSubject subject) const;
    EFI_STATUS Repair(HealthSubject subject) const;

    EFI_HANDLE Handle = nullptr;
};

// For an image that does not load: EFI_SUCCESS if the device on the path is healthy, after a repair if it asks for one.
EFI_STATUS RepairController(const DevicePath& path);
