// The reference board: its protocols and simulated chips. Each is one file with one installer, listed in board.cpp.
#pragma once

// Installs what needs no device. It runs before the setup driver starts.
void InstallBoard();

// Installs what describes or serves devices. It runs once they are connected, before the power-on screen shows.
void InstallBoardForDevices();
