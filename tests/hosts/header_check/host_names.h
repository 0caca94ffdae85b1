// Names that a host project has of its own at the global scope: the
// library's headers, which keep all of theirs under Orvane::, must compile
// beside them.
#pragma once

class DB {};
class Vendra {};
class Platform {};
class Data {};
class Drawing {};
class Collections {};
class ComponentModel {};
namespace core {
inline int answer = 42;
}
namespace design {}
