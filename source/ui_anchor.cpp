// Keeps the user-interface library non-empty while subsystems are filled in.
namespace zarvonne { int uiAnchor = 0; }
