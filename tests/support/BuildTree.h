#pragma once

// Where this build tree put the programs the tests and benchmarks run, and the source tree it was
// built from. Only BuildTree.cpp is compiled with these paths, so that no other unit's compilation
// depends on where the tree lies: a compiler cache then serves every clone of it.
namespace BuildTree {

const char* fixturegenProgram();
const char* zelvoProgram();
const char* sourceDir();

} // namespace BuildTree
