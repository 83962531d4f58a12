#pragma once
// The library's own objects are hidden from the process (-fvisibility=hidden): a small dynamic symbol table
// loads fast, and nothing of the library's inside can be interposed by or mixed up with another copy. What the
// host reaches by name (the exports, and the classes and routines the host program links against) carries
// this mark.

#define KELDA_EXPORT __attribute__((visibility("default")))
