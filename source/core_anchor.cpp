// Keeps the core library non-empty while subsystems are filled in.
namespace zarvonne { int coreAnchor = 0; }
