/*
 * An empty type that the core and game headers both include.
 */
#pragma once

struct Base
{
};
