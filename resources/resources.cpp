// The pictures themselves are attached by qt_add_resources; this unit only gives the library a body.
namespace apwiz_resources {
int Anchor() {
    return 0;
}
} // namespace apwiz_resources
