// The fixtures' folder in the source tree, in a file of its own: a path in a
// compile line that every file of the sandbox (and of the tests that link
// it) shared would make each of them compile again in every checkout.
namespace SandboxFixturesFolder {
const char *path()
{
    return SANDBOX_FIXTURES_DIR;
}
} // namespace SandboxFixturesFolder
