// Writes what each window that GTK maps shows, so that a test can read
// the error message box's title, text and buttons without a screen reader.
#pragma once

// Appends to the file named by ZENTRIK_E2E_LOG; does nothing when unset.
void InstallDialogProbe();
