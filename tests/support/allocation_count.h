#pragma once

// The number of allocations the test program has made with operator new so
// far, in every thread and library. A program that calls this counts its
// allocations (this file's object replaces the global operator new); giving
// each line of a document a layout object shows as thousands of them,
// whatever the machine's speed.
long allocation_count();
