#include "tests/host/firmware/file_node.h"

#include "uefi/standard_protocols/file_system.h"
#include "uefi/text.h"

#include <algorithm>

namespace host {

std::shared_ptr<FileNode> FileNode::Resolve(StringView path, bool makeDirectories) {
    if (path.starts_with(u'\\')) {
        return Parent != nullptr ? Parent->Resolve(path, makeDirectories) : Resolve(path.substr(1), makeDirectories);
    }
    if (path.empty()) {
        return shared_from_this();
    }
    const StringView name = path.substr(0, path.find(u'\\'));
    const StringView rest = path.substr(std::min(path.find_first_not_of(u'\\', name.size()), path.size()));
    FileNode* next = nullptr;
    if (name == u"." || name == u"..") {
        next = name == u"." ? this : Parent;
    } else if (const auto child =
                   std::ranges::find(Children, ToUpper(name), [](const auto& node) { return ToUpper(node->Name); });
               child != Children.end()) {
        next = child->get();
    } else if (makeDirectories) {
        next = AddChild(name, EFI_FILE_DIRECTORY).get();
    }
    return next != nullptr ? next->Resolve(rest, makeDirectories) : nullptr;
}

std::shared_ptr<FileNode> FileNode::AddChild(StringView name, UINT64 attributes) {
    auto child = std::make_shared<FileNode>();
    child->Name = name;
    child->Attributes = attributes;
    child->Parent = this;
    return Children.emplace_back(std::move(child));
}

bool FileNode::IsDirectory() const {
    return (Attributes & EFI_FILE_DIRECTORY) != 0;
}

UINT64 FileNode::TotalSize() const {
    UINT64 total = Data.size();
    for (const auto& child : Children) {
        total += child->TotalSize();
    }
    return total;
}

std::pair<StringView, StringView> SplitPath(StringView path) {
    const UINTN nameStart = path.rfind(u'\\') + 1;
    return {path.substr(0, nameStart), path.substr(nameStart)};
}

} // namespace host
