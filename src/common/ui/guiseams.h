#pragma once

#include "seams.h"

// The real desktop: QMessageBox, QFileDialog, QClipboard and QDesktopServices.
namespace seams {

/** Installs the GUI implementations; call once after QApplication exists. */
void InstallGui();

} // namespace seams
