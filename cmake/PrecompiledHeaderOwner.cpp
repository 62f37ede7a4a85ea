// The unit that carries a shared precompiled header (cmake/ZelvoBuildSpeed.cmake): the header is
// made for it and reused by the test programs; the unit itself holds nothing.
