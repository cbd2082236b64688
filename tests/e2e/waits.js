// Waits of the end-to-end suite. Each one has a limit and leaves no timer behind: a pending
// timer keeps a test file's process alive after its last test.

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The promise's outcome, or an error naming what did not happen in time.
export function within(promise, ms, what) {
  let timer;
  const limit = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what}: not within ${ms} ms`)), ms);
  });
  return Promise.race([promise, limit]).finally(() => clearTimeout(timer));
}

export async function until(test, timeoutMs = 10000, what = 'the condition') {
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline) {
    const value = await test();
    if (value) return value;
    await sleep(100);
  }
  throw new Error(`${what}: not within ${timeoutMs} ms`);
}

// A list that grows while someone waits on it: the first entry (from the start) that passes
// the test. `wake` is called by the list's owner whenever it adds an entry or gives up
// (gaveUp() returns the reason as a text, or null while more may come); `late` says what
// the error names when the time is up.
export function watchedList() {
  const items = [];
  const waiters = [];
  return {
    items,
    push(item) {
      items.push(item);
      for (const w of waiters.splice(0)) w();
    },
    wake() {
      for (const w of waiters.splice(0)) w();
    },
    async first(test, timeoutMs, describe, { gaveUp = () => null, late = `not within ${timeoutMs} ms` } = {}) {
      const deadline = Date.now() + timeoutMs;
      for (let seen = 0; ; ) {
        for (; seen < items.length; seen++) if (test(items[seen])) return items[seen];
        const reason = gaveUp();
        if (reason !== null) throw new Error(`${reason}; ${describe()}`);
        const left = deadline - Date.now();
        if (left <= 0) throw new Error(`${late}; ${describe()}`);
        await new Promise((resolve) => {
          const timer = setTimeout(resolve, left);
          waiters.push(() => {
            clearTimeout(timer);
            resolve();
          });
        });
      }
    },
  };
}
