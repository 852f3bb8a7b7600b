// The build tree's plugin folder, in a file of its own: the path differs
// between build folders, and only this one small file has to be compiled
// again for each of them (every other file keeps the same compile line).
namespace PluginBuildFolder {
const char *path()
{
    return APP_PLUGIN_BUILD_DIR;
}
} // namespace PluginBuildFolder
