// The core library is made of the platform and framework objects; this file
// only gives the target a source of its own.
