// Keeps the test support library non-empty.
namespace zarvonne::test { int supportAnchor = 0; }
