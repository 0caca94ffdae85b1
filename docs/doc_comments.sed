# Doxygen input filter: a plain // comment line is read as a documentation
# comment (///) of the declaration that follows it.
s|^([[:space:]]*)// |\1/// |
# A comment after a member on its line documents that member.
s@([,;])[[:space:]]+// @\1  ///< @
