/*
 * Returns paths fixed at compile time through macros, so a moved tree needs rebuilding.
 */
#include "BuildTree.h"

namespace BuildTree {

const char* fixturegenProgram()
{
    return ZELVO_FIXTUREGEN;
}

const char* zelvoProgram()
{
    return ZELVO_CLI;
}

const char* sourceDir()
{
    return ZELVO_SOURCE_DIR;
}

} // namespace BuildTree
