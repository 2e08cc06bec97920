// Loaded before the node build (node --require) to stand for a browser that says it is offline.
globalThis.navigator = { onLine: false };
