// Shopping cart.
import { format } from "./money.js";

/**
 * Adds an item.
 * @param {string} id the item
 */
export class Cart extends Base {
  #items = new Map();

  add(id, count = 1) {
    const old = this.#items.get(id) ?? 0;
    this.#items.set(id, old + count);
    return `${id}: ${old + count}`;
  }
}

const total = (prices) => prices.reduce((a, b) => a + b, 0) / 100;
let pattern = /^[a-z]+\d*$/gi, hex = 0xFF, big = 12n;
if (!pattern.test('x') && typeof window !== "undefined") {
  console.log(total([1.5, 2e3]), parseInt("7", 10), null, undefined, true);
}
