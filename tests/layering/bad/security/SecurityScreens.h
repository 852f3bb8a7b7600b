#pragma once

// The security folder's registry names, which other feature folders may use.
