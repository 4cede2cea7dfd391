// Index keys the short way. A key text is mostly a concatenation of fields of the current
// table, text literals and STR / STRZERO / UPPER / LEFT / DTOS of a field ("tabla +
// strzero(sorrend,6)", "str(kazon,4) + str(vazon,4)"). Such a text gets a key plan at
// compile time: each part is appended into the one reused key buffer, numbers formatted
// straight into it, without the nodes' intermediate values and argument slots; where the
// table shows its record bytes, text fields and numbers stored as STR writes them are
// copied from there without making a value of them at all. Whenever a
// record holds anything off that path (a name that is no field here, a field of another
// type than the part takes), the general tree evaluates the whole text, so values and
// errors are exactly the general ones.
#pragma once

#include "platform/expr/nodes.h"
#include "platform/expr/syntax.h"

namespace vemo::expr {

// The root node for a compiled text: a plan around the general tree when the text is a
// key of the parts above, else the general tree itself.
NodePtr planKey(const Syntax& text, NodePtr general);

}  // namespace vemo::expr
