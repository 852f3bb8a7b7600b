#pragma once

// A screen in a sub-folder of the money folder, for the layering check's own test.
