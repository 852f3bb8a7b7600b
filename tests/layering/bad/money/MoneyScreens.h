#pragma once

// The money folder's registry names, which higher feature folders may use.
