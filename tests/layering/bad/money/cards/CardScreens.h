#pragma once

// Registry names kept in a flow instead of the folder's top: the check must
// refuse the header, and refuse it to other feature folders too.
