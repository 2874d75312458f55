// The editors' stack repair as the status lines run it: skipped while the tables it reads are
// byte for byte those that a former run left unchanged and silent.
#pragma once

// Answers what repairHexStacks() would, and does what it would: a repair that changed nothing
// and logged nothing does so again on the same tables, so it is not run again while the undo's
// page watch proves that nothing it reads was written since (the written pages' bytes compared).
// Without the watch, or when much was written, the repair runs each time.
int repairHexStacksUnlessUnchanged();
