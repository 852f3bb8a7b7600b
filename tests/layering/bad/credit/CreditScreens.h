#pragma once

// The credit folder's registry names.
