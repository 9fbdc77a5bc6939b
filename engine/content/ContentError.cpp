/*
 * Composes the message of a content error from the parts of its location that are filled in, and
 * keeps location and problem separately so that a handler can complete the place and throw anew.
 */
#include "engine/content/ContentError.h"

namespace Engine {

namespace {

// Empty parts leave no separator behind: File "content/a.json", Field "tag" and the problem "bad"
// give: content/a.json: field "tag": bad.
std::string Compose(const ContentLocation& where, const std::string& problem) {
    std::string text;
    auto part = [&text](const std::string& piece) {
        if (!text.empty()) text += ": ";
        text += piece;
    };
    if (!where.File.empty()) part(where.File);
    if (!where.Object.empty()) part("object \"" + where.Object + "\"");
    if (!where.Component.empty()) part("component " + where.Component);
    if (!where.Asset.empty()) part("asset " + where.Asset);
    if (!where.Field.empty()) part("field \"" + where.Field + "\"");
    part(problem);
    return text;
}

}  // namespace

// The base class is initialised first, so Compose reads the location before it is moved into the
// member.
ContentError::ContentError(ContentLocation location, const std::string& description)
    : std::runtime_error(Compose(location, description)), where(std::move(location)), problem(description) {}

}  // namespace Engine
